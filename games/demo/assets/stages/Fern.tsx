<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Fern" tilewidth="16" tileheight="16" tilecount="668" columns="16">
 <image source="Fern-tiles.png" width="256" height="672"/>
 <tile id="471">
  <properties>
   <property name="solid" value="top"/>
  </properties>
 </tile>
 <tile id="507">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="508">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="509">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="510">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="511">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="512">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="514">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="515">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="516">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="517">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="518">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="519">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="520">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="522">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="523">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="524">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="525">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="526">
  <properties>
   <property name="angleBottom" type="int" value="125"/>
   <property name="angleLeft" type="int" value="125"/>
   <property name="angleRight" type="int" value="125"/>
   <property name="angleTop" type="int" value="125"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="527">
  <properties>
   <property name="angleBottom" type="int" value="131"/>
   <property name="angleLeft" type="int" value="131"/>
   <property name="angleRight" type="int" value="131"/>
   <property name="angleTop" type="int" value="131"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="528">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="529">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="530">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="531">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="532">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="533">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="534">
  <properties>
   <property name="angleBottom" type="int" value="105"/>
   <property name="angleLeft" type="int" value="105"/>
   <property name="angleRight" type="int" value="105"/>
   <property name="angleTop" type="int" value="105"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="535">
  <properties>
   <property name="angleBottom" type="int" value="114"/>
   <property name="angleLeft" type="int" value="114"/>
   <property name="angleRight" type="int" value="114"/>
   <property name="angleTop" type="int" value="114"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="536">
  <properties>
   <property name="angleBottom" type="int" value="121"/>
   <property name="angleLeft" type="int" value="121"/>
   <property name="angleRight" type="int" value="121"/>
   <property name="angleTop" type="int" value="121"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="537">
  <properties>
   <property name="angleBottom" type="int" value="135"/>
   <property name="angleLeft" type="int" value="135"/>
   <property name="angleRight" type="int" value="135"/>
   <property name="angleTop" type="int" value="135"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="538">
  <properties>
   <property name="angleBottom" type="int" value="142"/>
   <property name="angleLeft" type="int" value="142"/>
   <property name="angleRight" type="int" value="142"/>
   <property name="angleTop" type="int" value="142"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="539">
  <properties>
   <property name="angleBottom" type="int" value="151"/>
   <property name="angleLeft" type="int" value="151"/>
   <property name="angleRight" type="int" value="151"/>
   <property name="angleTop" type="int" value="151"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="540">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="541">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="542">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="543">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="544">
  <properties>
   <property name="angleBottom" type="int" value="93"/>
   <property name="angleLeft" type="int" value="93"/>
   <property name="angleRight" type="int" value="93"/>
   <property name="angleTop" type="int" value="93"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="545">
  <properties>
   <property name="angleBottom" type="int" value="99"/>
   <property name="angleLeft" type="int" value="99"/>
   <property name="angleRight" type="int" value="99"/>
   <property name="angleTop" type="int" value="99"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="546">
  <properties>
   <property name="angleBottom" type="int" value="157"/>
   <property name="angleLeft" type="int" value="157"/>
   <property name="angleRight" type="int" value="157"/>
   <property name="angleTop" type="int" value="157"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="547">
  <properties>
   <property name="angleBottom" type="int" value="163"/>
   <property name="angleLeft" type="int" value="163"/>
   <property name="angleRight" type="int" value="163"/>
   <property name="angleTop" type="int" value="163"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="548">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="549">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="550">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="551">
  <properties>
   <property name="angleBottom" type="int" value="81"/>
   <property name="angleLeft" type="int" value="81"/>
   <property name="angleRight" type="int" value="81"/>
   <property name="angleTop" type="int" value="81"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="552">
  <properties>
   <property name="angleBottom" type="int" value="86"/>
   <property name="angleLeft" type="int" value="86"/>
   <property name="angleRight" type="int" value="86"/>
   <property name="angleTop" type="int" value="86"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="553">
  <properties>
   <property name="angleBottom" type="int" value="170"/>
   <property name="angleLeft" type="int" value="170"/>
   <property name="angleRight" type="int" value="170"/>
   <property name="angleTop" type="int" value="170"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="554">
  <properties>
   <property name="angleBottom" type="int" value="175"/>
   <property name="angleLeft" type="int" value="175"/>
   <property name="angleRight" type="int" value="175"/>
   <property name="angleTop" type="int" value="175"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="555">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="556">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="557">
  <properties>
   <property name="angleBottom" type="int" value="73"/>
   <property name="angleLeft" type="int" value="73"/>
   <property name="angleRight" type="int" value="73"/>
   <property name="angleTop" type="int" value="73"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="558">
  <properties>
   <property name="angleBottom" type="int" value="183"/>
   <property name="angleLeft" type="int" value="183"/>
   <property name="angleRight" type="int" value="183"/>
   <property name="angleTop" type="int" value="183"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="559">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="560">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="561">
  <properties>
   <property name="angleBottom" type="int" value="64"/>
   <property name="angleLeft" type="int" value="64"/>
   <property name="angleRight" type="int" value="64"/>
   <property name="angleTop" type="int" value="64"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="562">
  <properties>
   <property name="angleBottom" type="int" value="192"/>
   <property name="angleLeft" type="int" value="192"/>
   <property name="angleRight" type="int" value="192"/>
   <property name="angleTop" type="int" value="192"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="563">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="564">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="565">
  <properties>
   <property name="angleBottom" type="int" value="55"/>
   <property name="angleLeft" type="int" value="55"/>
   <property name="angleRight" type="int" value="55"/>
   <property name="angleTop" type="int" value="55"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="566">
  <properties>
   <property name="angleBottom" type="int" value="201"/>
   <property name="angleLeft" type="int" value="201"/>
   <property name="angleRight" type="int" value="201"/>
   <property name="angleTop" type="int" value="201"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="567">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="568">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="569">
  <properties>
   <property name="angleBottom" type="int" value="47"/>
   <property name="angleLeft" type="int" value="47"/>
   <property name="angleRight" type="int" value="47"/>
   <property name="angleTop" type="int" value="47"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="570">
  <properties>
   <property name="angleBottom" type="int" value="42"/>
   <property name="angleLeft" type="int" value="42"/>
   <property name="angleRight" type="int" value="42"/>
   <property name="angleTop" type="int" value="42"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="571">
  <properties>
   <property name="angleBottom" type="int" value="214"/>
   <property name="angleLeft" type="int" value="214"/>
   <property name="angleRight" type="int" value="214"/>
   <property name="angleTop" type="int" value="214"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="572">
  <properties>
   <property name="angleBottom" type="int" value="209"/>
   <property name="angleLeft" type="int" value="209"/>
   <property name="angleRight" type="int" value="209"/>
   <property name="angleTop" type="int" value="209"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="573">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="574">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="575">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="576">
  <properties>
   <property name="angleBottom" type="int" value="35"/>
   <property name="angleLeft" type="int" value="35"/>
   <property name="angleRight" type="int" value="35"/>
   <property name="angleTop" type="int" value="35"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="577">
  <properties>
   <property name="angleBottom" type="int" value="29"/>
   <property name="angleLeft" type="int" value="29"/>
   <property name="angleRight" type="int" value="29"/>
   <property name="angleTop" type="int" value="29"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="578">
  <properties>
   <property name="angleBottom" type="int" value="227"/>
   <property name="angleLeft" type="int" value="227"/>
   <property name="angleRight" type="int" value="227"/>
   <property name="angleTop" type="int" value="227"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="579">
  <properties>
   <property name="angleBottom" type="int" value="221"/>
   <property name="angleLeft" type="int" value="221"/>
   <property name="angleRight" type="int" value="221"/>
   <property name="angleTop" type="int" value="221"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="580">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="581">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="582">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="583">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="584">
  <properties>
   <property name="angleBottom" type="int" value="23"/>
   <property name="angleLeft" type="int" value="23"/>
   <property name="angleRight" type="int" value="23"/>
   <property name="angleTop" type="int" value="23"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="585">
  <properties>
   <property name="angleBottom" type="int" value="14"/>
   <property name="angleLeft" type="int" value="14"/>
   <property name="angleRight" type="int" value="14"/>
   <property name="angleTop" type="int" value="14"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="586">
  <properties>
   <property name="angleBottom" type="int" value="7"/>
   <property name="angleLeft" type="int" value="7"/>
   <property name="angleRight" type="int" value="7"/>
   <property name="angleTop" type="int" value="7"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="587">
  <properties>
   <property name="angleBottom" type="int" value="249"/>
   <property name="angleLeft" type="int" value="249"/>
   <property name="angleRight" type="int" value="249"/>
   <property name="angleTop" type="int" value="249"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="588">
  <properties>
   <property name="angleBottom" type="int" value="242"/>
   <property name="angleLeft" type="int" value="242"/>
   <property name="angleRight" type="int" value="242"/>
   <property name="angleTop" type="int" value="242"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="589">
  <properties>
   <property name="angleBottom" type="int" value="233"/>
   <property name="angleLeft" type="int" value="233"/>
   <property name="angleRight" type="int" value="233"/>
   <property name="angleTop" type="int" value="233"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="590">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="591">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="592">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="593">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="594">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="595">
  <properties>
   <property name="angleBottom" type="int" value="3"/>
   <property name="angleLeft" type="int" value="3"/>
   <property name="angleRight" type="int" value="3"/>
   <property name="angleTop" type="int" value="3"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="596">
  <properties>
   <property name="angleBottom" type="int" value="253"/>
   <property name="angleLeft" type="int" value="253"/>
   <property name="angleRight" type="int" value="253"/>
   <property name="angleTop" type="int" value="253"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="597">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="598">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="599">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="600">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="601">
  <properties>
   <property name="angleBottom" type="int" value="14"/>
   <property name="angleLeft" type="int" value="14"/>
   <property name="angleRight" type="int" value="14"/>
   <property name="angleTop" type="int" value="14"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="602">
  <properties>
   <property name="angleBottom" type="int" value="242"/>
   <property name="angleLeft" type="int" value="242"/>
   <property name="angleRight" type="int" value="242"/>
   <property name="angleTop" type="int" value="242"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="603">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="639">
  <properties>
   <property name="angleBottom" type="int" value="14"/>
   <property name="angleLeft" type="int" value="14"/>
   <property name="angleRight" type="int" value="14"/>
   <property name="angleTop" type="int" value="14"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="640">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="657">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="658">
  <properties>
   <property name="angleBottom" type="int" value="14"/>
   <property name="angleLeft" type="int" value="14"/>
   <property name="angleRight" type="int" value="14"/>
   <property name="angleTop" type="int" value="14"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="659">
  <properties>
   <property name="angleBottom" type="int" value="242"/>
   <property name="angleLeft" type="int" value="242"/>
   <property name="angleRight" type="int" value="242"/>
   <property name="angleTop" type="int" value="242"/>
   <property name="solid" value="all"/>
  </properties>
 </tile>
 <tile id="660">
  <properties>
   <property name="solid" value="all"/>
  </properties>
 </tile>
</tileset>
